MODULE Paint
  PERS eventdata e1:=[1,500,3];
  PROC Coat()
    SetBrush 3 \X:=1200;
    SetBrush 4 \Y:=-250.5 \Z:=10;
    PaintL [[100,200,300],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]], v300, z5, gun1 \E1:=[1,500,3] \E2:=[0,-40,7] \E3:=e1 \E4:=[1,2,3,4,5];
    PaintL p20, v300, z5, gun1\E1:=[0,1234.5678,1];
  ENDPROC
ENDMODULE
