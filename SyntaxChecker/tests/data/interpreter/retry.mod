MODULE FixDivisor
  VAR num x;
  VAR num n;
  VAR num divisor;

  PROC main()
    x := 10 / divisor;
    n := n + 1;
  ERROR
    IF ERRNO = ERR_DIVZERO THEN
      divisor := 2;
      RETRY;
    ENDIF
  ENDPROC
ENDMODULE
