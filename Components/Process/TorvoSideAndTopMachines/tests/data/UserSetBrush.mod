MODULE User
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC main()
    SetBrush 7\App:=1;
    SetBrush 7;
    MoveJ p1,v500,z10,tool0;
    SetBrush 7\X:=100\App:=1;
    SetBrush 7\App:=1;
    SetBrush 6\App:=1;
    SetBrush 6\App:=1;
  ENDPROC
ENDMODULE
