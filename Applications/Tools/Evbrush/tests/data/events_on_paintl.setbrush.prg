MODULE Events
  PERS eventdata ev1:=[1,75,2];
  PROC main()
    MoveL p1,v1000,z10,tool0;
    SetBrush 1\X:=50;
    SetBrush 4\Z:=120;
    PaintL p10,v500,z10,tool0;
    MoveL p15,v1000,z10,tool0;
    SetBrush 2\Y:=75;
    PaintL p20,v500\E3:=[3,400,6],z10,tool0;
    PaintC p25,p26,v500\E1:=[0,10,9],z10,tool0;
    SetBrush 7\Y:=6;
    PaintL p30,v500\E1:=[1,5,70000],z10,tool0;
  ENDPROC
  PROC start()
    SetBrush 1\X:=1;
    PaintL p40,v500,z10,tool0;
    SetBrush 2\Y:=2.25;
    PaintL p50,v500,z10,tool0;
  ENDPROC
ENDMODULE
