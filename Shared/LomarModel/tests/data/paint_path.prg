MODULE PaintPath
  CONST robtarget pStart:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pA:=[[100,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pB:=[[200,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pC:=[[200,100,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PERS eventdata ev1:=[0,150,4];
  PROC paint()
    MoveL pStart,v500,z10,tGun;
    SetBrush 1;
    SetBrush 2\X:=50;
    PaintL pA,v500,z10,tGun;
    SetBrush 3\X:=180;
    PaintL pB,v500\E1:=ev1\E2:=[1,40,5],z10,tGun;
    PaintL pC,v500\E1:=[1,40,6],z10,tGun;
  ENDPROC
ENDMODULE
