MODULE MovedWait
  VAR num n;

  PROC main()
    WAITER;
    n := 1;
  ENDPROC
ENDMODULE
