MODULE Small
  PERS robtarget p1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC main()
    MoveL p1,v1000,z10,tool0;
    MoveL p2,v1000,z10,tool0;
  ENDPROC
ENDMODULE
