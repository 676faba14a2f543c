MODULE m1(SYSMODULE)
  VAR num n:=0;

  PROC p(
    num a
    \switch s)

    IF a>0 THEN
      n:=a;
    ENDIF
  ENDPROC
ENDMODULE
