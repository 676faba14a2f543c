MODULE Small
  PROC main()
    MoveL p1,v1000,z10,tool0;
  ENDPROC
ENDMODULE
