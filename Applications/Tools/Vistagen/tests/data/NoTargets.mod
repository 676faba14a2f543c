MODULE Plain
  VAR num n1:=3;
  PROC main()
    n1:=4;
  ENDPROC
ENDMODULE
