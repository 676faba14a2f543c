MODULE Paint
  PERS eventdata e1:=[1,500,3];
  PROC Coat()
    SetBrush 3 \X:=800;
    SetBrush 4 \Y:=-250.5 \Z:=10;
    PaintL [[1900,200,300],[0,-0,-0,1],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]], v300, z5, gun1 \E1:=[1,500,3] \E2:=[0,2040,7] \E3:=e1 \E4:=[1,2,3,4,5];
    PaintL p20, v300, z5, gun1\E1:=[0,765.432,1];
  ENDPROC
ENDMODULE
