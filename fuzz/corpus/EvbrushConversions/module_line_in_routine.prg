MODULE M
  PROC main()
    MODULE X
    MoveL p1,v1000,z10,tool0;
    PaintL p50,v500\E1:=[1,2.25,2],z10,tool0;
  ENDPROC
ENDMODULE
