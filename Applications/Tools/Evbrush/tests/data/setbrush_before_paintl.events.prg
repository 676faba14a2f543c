MODULE Brushes
  PROC main()
    MoveL p1,v1000,z10,tool0;
    PaintL p10,v500\E1:=[0,100,3],z10,tool0;
    PaintL p20,v500\E1:=[1,200.5,4],z10,tool0;
    PaintL p30,v500\E1:=[2,-30,5],z10,tool0;
    PaintL p40,v500\E1:=[1,20,7]\E2:=[0,10,6],z10,tool0;
    MoveL p45,v1000,z10,tool0;
    PaintC p46,p47,v500,z10,tool0;
    PaintL p50,v500\E1:=[2,5,1]\E2:=[0,40,8],z10,tool0;
  ENDPROC
ENDMODULE
