MODULE Pointer
  VAR num x;
  VAR num n;

  PROC main()
    n := 1;
    EXIT;
    x := 2;
  ENDPROC
ENDMODULE
