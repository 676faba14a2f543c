MODULE M
  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p2:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p3:=[[20000,8000,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p4:=[[20500,8000,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC Near()
    MoveL p1,v100,z10,tool0;
    MoveL p2,v100,z10,tool0;
  ENDPROC
  PROC Far()
    MoveL p3,v100,z10,tool0;
    MoveL p4,v100,z10,tool0;
  ENDPROC
ENDMODULE
