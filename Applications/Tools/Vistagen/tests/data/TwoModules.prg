%%%
  VERSION:1
%%%
MODULE Targets
  PERS robtarget p10:=[[1000,0,500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PERS robtarget p20:=[[0,1000,500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC main()
    MoveL p10,v1000,z10,tool0;
  ENDPROC
ENDMODULE
MODULE More
  CONST robtarget p30:=[[0,0,1500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  VAR num n1:=3;
ENDMODULE
