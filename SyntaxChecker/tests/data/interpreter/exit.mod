MODULE Exiting
  VAR num x;
  VAR num n;

  PROC main()
    n := 1;
    EXIT;
  ENDPROC
ENDMODULE
