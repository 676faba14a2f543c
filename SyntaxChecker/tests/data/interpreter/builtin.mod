MODULE Builtins
  VAR num x;
  VAR num n;

  PROC main()
    Break;
    x := 1;
    Break \x:=4;
    n := 2;
  ENDPROC
ENDMODULE
