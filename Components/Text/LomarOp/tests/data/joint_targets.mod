MODULE Joints
  CONST jointtarget jHome:=[[30,-45,60,0,90,-180],[9E+09,100,9E+09,9E+09,9E+09,9E+09]];
  PROC Park()
    MoveAbsJ [[10,20,30,40,50,60],[-5,9E+09,0,0,0,0]]\NoEOffs, v1000, fine, tool0;
  ENDPROC
ENDMODULE
