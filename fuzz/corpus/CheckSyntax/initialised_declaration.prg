MODULE m
  VAR num a:=0;
ENDMODULE
