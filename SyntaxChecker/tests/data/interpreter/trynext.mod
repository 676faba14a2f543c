MODULE SkipDivision
  VAR num x;
  VAR num n;
  VAR num divisor;

  PROC main()
    x := 10 / divisor;
    x := 3;
  ERROR
    n := 7;
    TRYNEXT;
  ENDPROC
ENDMODULE
