MODULE Junk
  PROC Path()
    MoveL [[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]XYZ, v100, z10, tool0;
    PaintL p1, v300, z5, gun1\E1:=[0,500,3]extra\E2:=[0,-40,1];
    MoveL [[-1,2,3],[0,-0,-0,1],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]] , v100, z10, tool0;
  ENDPROC
ENDMODULE
