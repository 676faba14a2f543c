MODULE MISSING
  PROC main()
    WaitTime 1
    WaitTime 2;
  ENDPROC
ENDMODULE
