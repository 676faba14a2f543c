MODULE Joints
  CONST jointtarget jHome:=[[-30,-45,60,-0,90,180],[9e+09,-100,9e+09,9e+09,9e+09,9e+09]];
  PROC Park()
    MoveAbsJ [[-10,20,30,-40,50,-60],[5,9e+09,0,0,0,0]]\NoEOffs, v1000, fine, tool0;
  ENDPROC
ENDMODULE
