MODULE Raising
  VAR num x;
  VAR num n;

  PROC main()
    n := 1;
    RAISE 10001;
  ENDPROC
ENDMODULE
