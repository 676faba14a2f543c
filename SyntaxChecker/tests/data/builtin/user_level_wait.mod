MODULE UserLevelWait
  VAR num n;

  PROC main()
    n := 1;
  ENDPROC

  PROC waiter()
    WAITER;
    n := 2;
  ENDPROC
ENDMODULE
