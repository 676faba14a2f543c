MODULE Paint
  PERS eventdata ev1:=[0,150,3];
  PERS brushdata bd1:=[80,100,120,60000,30000];
  PROC main()
    SetBrush 3\X:=1250.5\App:=2;
    PaintL p10,v500\E1:=ev1,z10,tool0;
    MoveL p20,v1000,z10,tool0;
    PaintC p20,p25,v500\E1:=ev1,z10,tool0;
    PaintL p30,v500\T:=2,z10,tool0\WObj:=wobj0;
  ENDPROC
ENDMODULE
