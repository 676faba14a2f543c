MODULE UndoneWait
  VAR num n;

  PROC main()
    rlbwtundo;
    n := 1;
  ENDPROC
ENDMODULE
