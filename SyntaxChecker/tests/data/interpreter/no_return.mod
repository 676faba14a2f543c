MODULE NoReturn
  VAR num x;
  VAR num n;

  PROC main()
    n := nothing();
  ENDPROC

  FUNC num nothing()
    x := 1;
  ENDFUNC
ENDMODULE
