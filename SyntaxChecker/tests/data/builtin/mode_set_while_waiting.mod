MODULE ModeWhileWait
  VAR num n;

  PROC main()
    waiter;
    n := 10;
  ENDPROC

  PROC waiter()
    rlbwait;
    n := 1;
    called;
    n := 3;
  ENDPROC

  PROC called()
    n := 2;
  ENDPROC
ENDMODULE
