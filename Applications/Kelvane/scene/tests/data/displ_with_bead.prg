MODULE M
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p2:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PERS beaddata bead3:=["seam 1",12.5,10,1,1,2,13];
  PROC main()
    DispL \On,p1,v500,bead3,z10,tool0;
    DispL p2,v500,bead3,z10,tool0;
  ENDPROC
ENDMODULE
