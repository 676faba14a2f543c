MODULE M
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p2:=[[1000,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    PaintL p1,v100,z10,tool0\WObj:=wobj0;
    PaintL p2,v100,z10,tool0\WObj:=wobj0;
  ENDPROC
ENDMODULE
