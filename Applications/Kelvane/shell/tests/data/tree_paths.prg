MODULE M2
  CONST robtarget a:=[[100,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget b:=[[200,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget c:=[[300,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget d:=[[400,50,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];

  PROC R1()
    MoveL a,v500,z50,tool0;
    PaintL b,v500\E1:=[0,150,1]\E2:=[0,180,2],z50,tool0;
    PaintL c,v500\E1:=[0,250,3]\E2:=[0,280,4],z50,tool0;
  ENDPROC
  LOCAL FUNC num F1()
    RETURN 1;
  ENDFUNC
ENDMODULE
MODULE M1
  PROC RCircle()
    MoveC d,c,v500,z50,tool0;
    MoveL a,v500,z50,tool0;
  ENDPROC
  PROC RBrush()
    MoveL a,v500,z50,tool0;
    SetBrush 2\X:=150;
    MoveL b,v500,z50,tool0;
  ENDPROC
  PROC RSync()
    PaintLCSync a,v500,z50,tool0;
  ENDPROC
ENDMODULE
