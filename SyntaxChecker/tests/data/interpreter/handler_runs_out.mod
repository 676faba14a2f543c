MODULE RunsOut
  VAR num x;
  VAR num n;
  VAR num divisor;

  PROC main()
    x := 10 / divisor;
  ERROR
    n := 1;
  ENDPROC
ENDMODULE
