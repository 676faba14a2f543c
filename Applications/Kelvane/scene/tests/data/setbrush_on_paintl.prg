MODULE M
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p2:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    MoveL p1,v100,z10,tool0;
    SetBrush 3\X:=250;
    PaintL p2,v100,z10,tool0;
  ENDPROC
ENDMODULE
