MODULE CountedWakeups
  VAR num n;

  PROC main()
    pinfoc 0, 0, 1, 0;
    n := 1;
  ENDPROC
ENDMODULE
