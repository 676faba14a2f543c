MODULE RetryAlways
  VAR num x;
  VAR num n;
  VAR num divisor;

  PROC main()
    x := 10 / divisor;
  ERROR
    n := n + 1;
    RETRY;
  ENDPROC
ENDMODULE
