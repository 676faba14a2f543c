MODULE Events
  PERS eventdata ev1:=[1,75,2];
  PROC main()
    MoveL p1,v1000,z10,tool0;
    PaintL p10,v500\E2:=[0,50,1]\E5:=[2,120,4],z10,tool0;
    MoveL p15,v1000,z10,tool0;
    PaintL p20,v500\E1:=ev1\E3:=[3,400,6],z10,tool0;
    PaintC p25,p26,v500\E1:=[0,10,9],z10,tool0;
    PaintL p30,v500\E1:=[1,5,70000]\E2:=[1,6,7],z10,tool0;
  ENDPROC
  PROC start()
    PaintL p40,v500\E1:=[0,1,1],z10,tool0;
    PaintL p50,v500\E1:=[1,2.25,2],z10,tool0;
  ENDPROC
ENDMODULE
