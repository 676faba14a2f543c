MODULE SysCaller
  VAR num n;

  PROC main()
    syswait;
    n := 1;
  ENDPROC
ENDMODULE
