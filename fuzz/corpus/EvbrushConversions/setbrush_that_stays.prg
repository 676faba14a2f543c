MODULE Brushes
  PROC first()
    SetBrush 1\X:=5;
    PaintL p10,v500,z10,tool0;
  ENDPROC
  PROC kept()
    MoveL p1,v1000,z10,tool0;
    SetBrush 2\X:=100\CNV:=100;
    PaintL p10,v500,z10,tool0;
    SetBrush 3\X:=100\App:=2;
    PaintL p20,v500,z10,tool0;
    SetBrush 4;
    PaintL p30,v500,z10,tool0;
    SetBrush 5\X:=20;
    PaintL p40,v500\E1:=[0,1,1]\E2:=[0,2,1]\E3:=[0,3,1]\E4:=[0,4,1]\E5:=[0,5,1]\E6:=[0,6,1]\E7:=[0,7,1]\E8:=[0,8,1]\E9:=[0,9,1]\E10:=[0,10,1],z10,tool0;
    SetBrush 6\X:=300;
  ENDPROC
  PROC last()
    PaintL p50,v500,z10,tool0;
    SetBrush 7\X:=10;
  ENDPROC
  PROC next()
    PaintL p60,v500,z10,tool0;
  ENDPROC
ENDMODULE
