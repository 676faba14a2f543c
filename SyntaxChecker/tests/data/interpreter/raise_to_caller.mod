MODULE Passing
  VAR num x;
  VAR num n;
  VAR num divisor;

  PROC main()
    divide;
    x := x + 1;
  ERROR
    n := ERRNO;
    TRYNEXT;
  ENDPROC

  PROC divide()
    x := 10 / divisor;
  ERROR
    x := 100;
    RAISE;
  ENDPROC
ENDMODULE
