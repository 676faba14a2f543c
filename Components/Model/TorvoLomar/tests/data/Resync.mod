MODULE MainModule
  VAR speeddata vSlow:=[100,500,5000,1000];
  PERS robtarget p10:=[[10,20,30],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC main()
    MoveL p10,v1000,z10,tool0;
    WaitTime 1;
    MoveL p10,v500,z10,tool0;
    WaitTime 2;
    MoveJ p10,v1000,fine,tool0;
    MoveL p10,v200,z10,tool0;
  ENDPROC
  PROC second()
    WaitTime 3;
    MoveL p10,v100,fine,tool0;
  ENDPROC
ENDMODULE
MODULE Other
  VAR speeddata vOther:=[300,500,5000,1000];
  PERS robtarget p10:=[[40,50,60],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
ENDMODULE
