MODULE BackwardWait
  VAR num n;

  PROC main()
    WAITER;
    rlbstop;
    n := 1;
  ENDPROC
ENDMODULE
