MODULE M
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p2:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    MoveL p1,v100,z10,tool0;
    PaintL p2,v100\E1:=[0,100,3]\E2:=[0,400,4],z10,tool0;
  ENDPROC
ENDMODULE
