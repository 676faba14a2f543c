%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Doors
  ! targets of the left door
  PERS robtarget p10:=[[100,200,300],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  LOCAL CONST robtarget pHome := [ [0, 50.5, 1000], [0.707107,0,0.707107,0], [1,-2,3,0], [9E9,9E9,9E9,9E9,9E9,9E9] ];
  VAR robtarget row{2}:=[[[1234.5678,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]],[[10,20,30],[0,0,1,0],[2,0,-1,1],[0,0,0,0,0,0]]];
  VAR num count:=3;

  PROC Path()
    MoveL p10, v100, z10, tool0;
    MoveL [[500,-100,250],[0.5,0.5,0.5,0.5],[0,-1,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]], v500, fine, tool0\WObj:=wobj0;
    MoveC [[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v100,z1,tool0;
  ENDPROC
ENDMODULE
