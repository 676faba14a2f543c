MODULE Waiting
  VAR num x;
  VAR num n;

  PROC main()
    rlbwait;
    x := 1;
    rlb2wait;
    n := 1;
    IF rcltest(3) n := 2;
    waitstop;
    x := 2;
  ENDPROC
ENDMODULE
