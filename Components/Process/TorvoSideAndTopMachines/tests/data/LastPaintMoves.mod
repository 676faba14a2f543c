MODULE Touch
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  CONST robtarget p2:=[[1000,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC first()
    MoveJ p1,v500,z10,tool0;
    SetBrush 4\X:=300;
    PaintL p2,v300,z10,tool0;
    ! the block goes below this comment
  ENDPROC
  PROC second()
    MoveJ p1,v500,z10,tool0;
    SetBrush 5\X:=300;
    PaintL p2,v300,z10,tool0;
    SetBrush 6\X:=700;
    PaintL p1,v300,z10,tool0;
    MoveJ p1,v500,z10,tool0;
  ENDPROC
ENDMODULE
