MODULE M
  PERS eventdata evOn:=[0,100,2];
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p2:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    PaintL p1,v100,z10,tool0;
    PaintL p2,v100\E1:=evOn,z10,tool0;
  ENDPROC
ENDMODULE
