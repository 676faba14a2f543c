MODULE Side
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  CONST robtarget p2:=[[1000,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  CONST robtarget p3:=[[1000,500,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC main()
    MoveJ p1,v500,z10,tool0;
    SetBrush 4\X:=300;
    PaintLCSync p2,v300,z10,tool0;
    MoveJ p3,v500,z10,tool0;
  ENDPROC
ENDMODULE
