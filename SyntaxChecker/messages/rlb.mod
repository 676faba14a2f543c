MODULE rlbikt(SYSMODULE)
  VAR num rlbcalls:=0;
  FUNC num rlbtwice(num value)
    rlbcalls:=rlbcalls+1;
    RETURN value*2;
  ENDFUNC
ENDMODULE
