MODULE Checks
  PROC main()
    MoveL p1,v1000,z10,tool0;
    SetBrush 2\X:=10;
    PaintL p10,v500\E1:=[0,100,3],z10,tool0;
  ENDPROC
ENDMODULE
