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
    x := incwait(41);
    waituntil TRUE, FALSE;
    n := 3;
  ENDPROC
ENDMODULE
