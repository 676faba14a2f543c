MODULE Endless
  VAR num x;
  VAR num n;

  PROC main()
    deeper;
  ENDPROC

  PROC deeper()
    n := n + 1;
    deeper;
  ENDPROC
ENDMODULE
