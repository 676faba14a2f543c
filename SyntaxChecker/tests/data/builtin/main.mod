MODULE Program
  VAR num x;

  PROC main()
    x := 1;
  ENDPROC
ENDMODULE
