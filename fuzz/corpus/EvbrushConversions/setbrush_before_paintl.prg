MODULE Brushes
  PROC main()
    MoveL p1,v1000,z10,tool0;
    SetBrush 3\X:=100;
    PaintL p10,v500,z10,tool0;
    SetBrush 4\Y:=200.5;
    PaintL p20,v500,z10,tool0;
    SetBrush 5\Z:=-30;
    PaintL p30,v500,z10,tool0;
    SetBrush 6\X:=10;
    SetBrush 7\Y:=20;
    PaintL p40,v500,z10,tool0;
    SetBrush 8\X:=40\App:=1;
    MoveL p45,v1000,z10,tool0;
    PaintC p46,p47,v500,z10,tool0;
    PaintL p50,v500\E1:=[2,5,1],z10,tool0;
  ENDPROC
ENDMODULE
