MODULE Paint
  PERS eventdata e1:=[1,500,3];
  PROC Coat()
    SetBrush 3 \X:=1200;
    SetBrush 4 \Y:=450.5 \Z:=10;
    PaintL [[100,0,300],[1,-0,0,-0],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]], v300, z5, gun1 \E1:=[1,-300,3] \E2:=[0,-40,7] \E3:=e1 \E4:=[1,2,3,4,5];
    PaintL p20, v300, z5, gun1\E1:=[0,1234.57,1];
  ENDPROC
ENDMODULE
