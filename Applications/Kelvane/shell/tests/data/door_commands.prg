%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE DOOR
  ! Front door, outer panel: base coat in two rows (Tür außen, Glanzlack)
  PERS tooldata tGun:=[TRUE,[[0,0,250],[1,0,0,0]],[3.5,[0,0,80],[1,0,0,0],0,0,0]];
  PERS wobjdata wDoor:=[FALSE,TRUE,"",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];
  PERS eventdata evOn:=[1,-20,2];
  PERS eventdata evOff:=[0,30,2];
  CONST robtarget pHome:=[[800,-900,1400],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pApproach:=[[950,-600,1050],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pRow1Start:=[[1000,-350,1000],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pRow1End:=[[2000,-350,1000],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pTurn:=[[2120,-350,850],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pRow2Start:=[[2000,-350,700],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pRow2End:=[[1000,-350,700],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pRetract:=[[950,-600,650],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];

  PROC main()
    MoveJ pHome,v1000,z50,tGun;
    PaintDoor;
    MoveJ pHome,v1000,fine,tGun;
  ENDPROC
ENDMODULE

MODULE DOORPATHS
  ! Two rows across the panel, turning round its edge
  CONST robtarget pSpare1:=[[1200,-600,650],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pSpare2:=[[1300,-600,650],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC PaintDoor()
    MoveJ pApproach,v800,z50,tGun\WObj:=wDoor;
    SetBrush 2\X:=1000;
    MoveL pRow1Start,v600,z10,tGun\WObj:=wDoor;
    PaintL pRow1End,v500\E1:=evOn\E2:=evOff,z10,tGun\WObj:=wDoor;
    MoveC pTurn,pRow2Start,v400,z10,tGun\WObj:=wDoor;
    SetBrush 3\X:=2000;
    PaintL pRow2End,v500\E1:=[1,-20,3]\E2:=[0,30,3],z10,tGun\WObj:=wDoor;
    MoveL [[1000,-600,650],[0.707107,0.707107,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v800,z50,tGun\WObj:=wDoor;
    MoveL pRetract,v800,z50,tGun\WObj:=wDoor;
  ENDPROC
ENDMODULE
