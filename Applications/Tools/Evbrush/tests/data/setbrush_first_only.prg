MODULE Checks
  PROC main()
    SetBrush 2\X:=10;
    PaintL p10,v500,z10,tool0;
    MoveL p20,v1000,z10,tool0;
  ENDPROC
ENDMODULE
