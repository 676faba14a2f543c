MODULE Outer
  VAR num x;

  PROC main()
    inner;
  ENDPROC

  PROC inner()
    Break;
  ENDPROC
ENDMODULE
