MODULE Checks
  PROC main()
    SetBrush 2\X:=10;
    PaintL p10,v500\E10:=[0,100,3],z10,tool0;
  ENDPROC
ENDMODULE
