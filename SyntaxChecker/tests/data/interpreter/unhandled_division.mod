MODULE Unhandled
  VAR num x;
  VAR num n;
  VAR num divisor;

  PROC main()
    n := 1;
    x := 10 / divisor;
    n := 2;
  ENDPROC
ENDMODULE
