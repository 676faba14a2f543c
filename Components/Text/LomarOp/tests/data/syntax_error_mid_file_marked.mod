MODULE Broken
  42 <-- Syntax error: Unknown token
 stray;
  PERS robtarget p1:=[[1,-2,3],[1,-0,0,-0],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]];
ENDMODULE
